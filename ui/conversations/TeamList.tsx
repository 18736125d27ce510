import { Bell, Megaphone } from 'lucide'
import { useView } from '../bridge/useCore'
import { Icon } from '../shell/Icon'
import { ScreenHead } from '../shell/ScreenHead'
import { useStateAcrossSplit } from '../shell/useStateAcrossSplit'
import { BroadcastSheet } from './BroadcastSheet'
import { NotificationRulesSheet } from './NotificationRulesSheet'
import { TeamRow } from './TeamRow'

type ListSheet = 'none' | 'broadcast' | 'rules'

// The owner's teams, each with its channel's last word, and the way to speak to several
// teams at once.
export function TeamList({ selectedTeamId }: { selectedTeamId?: string }) {
  const list = useView('teamList', { selectedTeamId: selectedTeamId ?? '' })
  const [sheet, setSheet] = useStateAcrossSplit<ListSheet>('team list sheet', 'none')
  const close = () => setSheet('none')
  const buttons = (
    <>
      <button
        type="button"
        class="btn roundbtn"
        aria-label="Notification rules"
        aria-haspopup="dialog"
        onClick={() => setSheet('rules')}
      >
        <Icon icon={Bell} size={16} />
      </button>
      <button type="button" class="btn p sm" aria-haspopup="dialog" onClick={() => setSheet('broadcast')}>
        <Icon icon={Megaphone} size={14} /> Broadcast
      </button>
    </>
  )
  return (
    <>
      <ScreenHead title="Teams" right={buttons} />
      <div class="list">
        {list.rows.map((row) => (
          <TeamRow key={row.teamId} row={row} />
        ))}
      </div>
      {sheet === 'broadcast' && <BroadcastSheet onClose={close} />}
      {sheet === 'rules' && <NotificationRulesSheet onClose={close} />}
    </>
  )
}
