import { useEffect } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { ScreenHead } from '../shell/ScreenHead'
import { TopBar } from '../shell/TopBar'
import { useStateAcrossSplit } from '../shell/useStateAcrossSplit'
import { Composer } from './Composer'
import { Timeline } from './Timeline'

// Enough entries to fill a tall window; a long channel is read in steps of this many.
const TIMELINE_STEP = 30

interface TeamChannelProps {
  teamId: string
  // A member's own channel: the screen's header instead of a top bar.
  root?: boolean
  // Shown in a split pane: no back button.
  embedded?: boolean
}

// One team's conversation with the owner, with the requests its members filed. Shown for
// another team, it starts with an empty composer at the newest entries and redraws only
// what differs.
export function TeamChannel({ teamId, root = false, embedded = false }: TeamChannelProps) {
  const [limit, setLimit] = useStateAcrossSplit(`channel ${teamId} limit`, TIMELINE_STEP)
  const channel = useView('teamChannel', { teamId, root })
  const timeline = useView('channelTimeline', { teamId, limit })
  const dispatch = useDispatch()

  const seenKey = channel.found ? channel.seenKey : null
  const messageCount = timeline.found ? timeline.messageCount : 0
  useEffect(() => {
    if (seenKey !== null) dispatch({ type: 'SET_SEEN', key: seenKey })
  }, [seenKey, messageCount])

  if (!channel.found || !timeline.found) return <TopBar back={!embedded && !root} title="Team not found" />

  const { head } = channel
  return (
    <div class="thread">
      {root ? (
        <ScreenHead label={head.label ?? undefined} title={head.title} sub={<bdi>{head.sub}</bdi>} />
      ) : (
        <TopBar back={!embedded} title={<bdi>{head.title}</bdi>} sub={<bdi>{head.sub}</bdi>} />
      )}
      <Timeline
        of={teamId}
        timeline={timeline}
        showNewest={(count) => setLimit((current) => Math.max(current, count))}
        step={TIMELINE_STEP}
        scrollOn={timeline.total}
      >
        {timeline.total === 0 && <p class="sysmsg">Channel is quiet.</p>}
      </Timeline>
      <Composer
        draftKey={`team ${channel.teamId}`}
        placeholder={channel.placeholder}
        sendAction={(text) => ({ type: 'SEND_CHANNEL', teamId: channel.teamId, text })}
      />
    </div>
  )
}
