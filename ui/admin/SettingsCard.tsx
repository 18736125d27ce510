import type { ComponentChildren } from 'preact'
import { X } from 'lucide'
import { useId } from 'preact/hooks'
import { Avatar } from '../shell/Avatar'
import { Icon } from '../shell/Icon'
import type { AvatarLook } from '../shell/viewModels'
import { RenameField } from './RenameField'

interface SettingsCardProps {
  kind: 'team' | 'person'
  name: string
  nameLabel: string
  avatar: AvatarLook
  onRename: (name: string) => boolean
  removeLabel: string
  removable?: boolean
  // Why it cannot be removed, said beside the disabled button.
  removeRefusal?: string | null
  onRemove: () => void
  children: ComponentChildren
}

// A team's or a person's card on the business screen: the tile, the name edited in place,
// what the card holds below it, and the remove button. The card is a group named by
// whom it shows, so its buttons are heard with whom they act on.
export function SettingsCard(props: SettingsCardProps) {
  const { kind, name, nameLabel, avatar, onRename, removeLabel, removable = true, removeRefusal = null, onRemove, children } = props
  const reasonId = useId()
  return (
    <li>
      <div class={kind === 'person' ? 'card setrow person' : 'card setrow'} role="group" aria-label={name}>
        <Avatar look={avatar} small />
        <div class="col setbody">
          <RenameField value={name} label={nameLabel} required onCommit={onRename} />
          {children}
          {removeRefusal !== null && (
            <div id={reasonId} class="meta wrap refusal">
              {removeRefusal}
            </div>
          )}
        </div>
        <button
          type="button"
          class="btn sm sq remove"
          aria-label={removeLabel}
          aria-describedby={removeRefusal !== null ? reasonId : undefined}
          disabled={!removable}
          onClick={onRemove}
        >
          <Icon icon={X} size={14} />
        </button>
      </div>
    </li>
  )
}
