import type { AvatarLook } from './viewModels'

// A square tile with a person's or business's initials in the colours of the name.
export function Avatar({ look, small }: { look: AvatarLook; small?: boolean }) {
  return (
    <span
      class={small ? 'avatar sm' : 'avatar'}
      style={{ background: look.background, color: look.color }}
      aria-hidden="true"
    >
      {look.initials}
    </span>
  )
}
