import { ScreenHead } from '../shell/ScreenHead'

// Placeholder until the team channels are built.
export function TeamChannels({ teamId }: { teamId?: string }) {
  return <ScreenHead title="Team channels" sub={teamId} />
}
