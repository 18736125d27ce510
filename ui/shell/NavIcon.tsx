import { Calculator, Contact, ListChecks, MessageCircle, MessageSquare, Store, Users, type IconNode } from 'lucide'
import type { JSX } from 'preact'
import { Icon } from './Icon'
import type { NavIconKey } from './viewModels'

const ICONS = {
  'round-speech-bubble': MessageCircle,
  'two-people': Users,
  'contact-card': Contact,
  calculator: Calculator,
  checklist: ListChecks,
  'square-speech-bubble': MessageSquare,
  shopfront: Store,
} satisfies Record<NavIconKey, IconNode>

// Icons are drawn once per key and size and then handed out as the same element,
// which a redraw of the navigation passes over.
const drawn = new Map<string, JSX.Element>()

export function NavIcon({ icon, size }: { icon: NavIconKey; size: number }) {
  const key = `${icon} ${size}`
  let element = drawn.get(key)
  if (!element) {
    element = <Icon icon={ICONS[icon]} size={size} />
    drawn.set(key, element)
  }
  return element
}
