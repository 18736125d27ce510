import { useView } from '../bridge/useCore'
import { EmptyDetail } from '../shell/EmptyDetail'
import { useIsWide } from '../shell/useIsWide'
import { TeamChannel } from './TeamChannel'
import { TeamList } from './TeamList'

// The team channels: a member's own channel, or the owner's list of teams with the chosen
// channel beside it (wide) or on its own route (narrow). The route is never changed here.
export function TeamChannels({ teamId }: { teamId?: string }) {
  const wide = useIsWide()
  const shown = useView('teamChannels', { teamId: teamId ?? '', wide })
  switch (shown.view) {
    case 'channel':
      return <TeamChannel teamId={shown.teamId ?? ''} root={shown.root} />
    case 'list':
      return <TeamList />
    case 'split':
      return (
        <div class="split">
          <div class="split-list">
            <TeamList selectedTeamId={shown.teamId ?? undefined} />
          </div>
          <div class="split-detail">
            {shown.teamId !== null ? (
              <TeamChannel teamId={shown.teamId} embedded />
            ) : (
              <EmptyDetail text="Pick a team to open its channel" />
            )}
          </div>
        </div>
      )
  }
}
