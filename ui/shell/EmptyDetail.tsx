import { MousePointerClick } from 'lucide'
import { Icon } from './Icon'

// Fills a detail pane that has nothing picked yet.
export function EmptyDetail({ text }: { text: string }) {
  return (
    <div class="empty-detail">
      <Icon icon={MousePointerClick} size={26} />
      <span>{text}</span>
    </div>
  )
}
