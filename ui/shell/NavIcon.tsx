import { Calculator, Contact, ListChecks, MessageCircle, MessageSquare, Users } from 'lucide-preact'
import type { NavIconKey } from './viewModels'

const ICONS = {
  'round-speech-bubble': MessageCircle,
  'two-people': Users,
  'contact-card': Contact,
  calculator: Calculator,
  checklist: ListChecks,
  'square-speech-bubble': MessageSquare,
} satisfies Record<NavIconKey, unknown>

export function NavIcon({ icon, size }: { icon: NavIconKey; size: number }) {
  const Icon = ICONS[icon]
  return <Icon size={size} aria-hidden="true" />
}
