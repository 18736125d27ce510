import { Calculator, Contact, ListChecks, MessageCircle, MessageSquare, Users } from 'lucide-preact'
import type { JSX } from 'preact'
import type { NavIconKey } from './viewModels'

const ICONS = {
  'round-speech-bubble': MessageCircle,
  'two-people': Users,
  'contact-card': Contact,
  calculator: Calculator,
  checklist: ListChecks,
  'square-speech-bubble': MessageSquare,
} satisfies Record<NavIconKey, unknown>

// Icons are drawn once per key and size and then handed out as the same element,
// which a redraw of the navigation passes over.
const drawn = new Map<string, JSX.Element>()

export function NavIcon({ icon, size }: { icon: NavIconKey; size: number }) {
  const key = `${icon} ${size}`
  let element = drawn.get(key)
  if (!element) {
    const Icon = ICONS[icon]
    element = <Icon size={size} aria-hidden="true" />
    drawn.set(key, element)
  }
  return element
}
