import { MousePointerClick } from 'lucide-preact'

// Fills a detail pane that has nothing picked yet.
export function EmptyDetail({ text }: { text: string }) {
  return (
    <div class="empty-detail">
      <MousePointerClick size={26} aria-hidden="true" />
      <span>{text}</span>
    </div>
  )
}
