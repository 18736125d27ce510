import type { ComponentChildren } from 'preact'
import { Avatar } from './Avatar'
import type { AvatarLook } from './viewModels'

interface MiniRowProps {
  title: ComponentChildren
  avatar?: AvatarLook
  code?: string
  meta?: ComponentChildren
  // Lets a long meta line flow onto further lines instead of ending in an ellipsis.
  metaWraps?: boolean
  right?: ComponentChildren
  onClick?: () => void
  // A click anywhere on the row, for a row whose right-hand slot holds the control that
  // the keyboard uses for the same thing: the row itself is then no control of its own.
  onPointerClick?: () => void
}

// A compact card row: avatar, title with its code, meta line, and a right-hand slot.
export function MiniRow({ title, avatar, code, meta, metaWraps, right, onClick, onPointerClick }: MiniRowProps) {
  const press = onClick && {
    role: 'button' as const,
    tabIndex: 0,
    onClick,
    onKeyDown: (event: KeyboardEvent) => {
      if (event.key !== 'Enter' && event.key !== ' ') return
      event.preventDefault()
      onClick()
    },
  }
  return (
    <div class={onClick || onPointerClick ? 'mini tap' : 'mini'} onClick={onPointerClick} {...press}>
      {avatar && <Avatar look={avatar} small />}
      <div class="col">
        <div class="mtitle">
          {title}
          {code && (
            <>
              {' '}
              <span class="keytag">{code}</span>
            </>
          )}
        </div>
        {meta != null && (
          <div class="meta" style={metaWraps ? { whiteSpace: 'normal' } : undefined}>
            {meta}
          </div>
        )}
      </div>
      {right}
    </div>
  )
}
