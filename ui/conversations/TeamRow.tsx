import { ChevronRight } from 'lucide'
import { drawnOnChange } from '../bridge/drawnOnChange'
import { sameView } from '../bridge/sameView'
import { Avatar } from '../shell/Avatar'
import { Icon } from '../shell/Icon'
import type { TeamRowView } from './channelViewModels'

const chevron = <Icon icon={ChevronRight} size={16} class="tchev" />

function TeamRowContent({ row }: { row: TeamRowView }) {
  return (
    <a
      class={row.selected ? 'orow trow sel' : 'orow trow'}
      href={`#${row.path}`}
      aria-current={row.selected ? 'true' : undefined}
    >
      <Avatar look={row.avatar} />
      <span class="tcol">
        <span class="tline">
          <strong class="ttl">
            <bdi>{row.name}</bdi>
          </strong>
          <span class="keytag tmembers">
            <bdi>{row.members}</bdi>
          </span>
          {row.when !== null && <span class="meta twhen">{row.when}</span>}
        </span>
        <span class="tline">
          <span class="tpreview">
            <bdi>{row.preview}</bdi>
          </span>
          {row.unread !== null && (
            <span class="count" role="img" aria-label={row.unread.label}>
              {row.unread.count}
            </span>
          )}
        </span>
      </span>
      {chevron}
    </a>
  )
}

// One team in the owner's list: who is in it, the channel's last message and how many
// are unread. It opens the team's channel, and is drawn again only when it changed.
export const TeamRow = drawnOnChange(TeamRowContent, (before, after) => sameView(before.row, after.row))
