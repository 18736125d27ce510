import { useId, useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { Sheet } from '../shell/Sheet'
import { ThreeWaySwitch } from './ThreeWaySwitch'

// How each kind of event would reach the owner. The settings live only while the sheet is
// open: nothing is sent or kept, and every opening starts from the core's table.
export function NotificationRulesSheet({ onClose }: { onClose: () => void }) {
  const rules = useView('notificationRules')
  const [settings, setSettings] = useState(() => rules.rows.map((row) => row.initial))
  const titleId = useId()
  return (
    <Sheet onClose={onClose} labelledBy={titleId}>
      <strong id={titleId} class="stitle">
        Notification rules
      </strong>
      <p class="meta wrap">Ping buzzes your phone now; Digest waits for the morning summary.</p>
      {rules.rows.map((row, index) => (
        <ThreeWaySwitch
          key={row.event}
          label={row.event}
          options={rules.settings}
          value={settings[index]}
          onChange={(option) => setSettings((current) => current.map((setting, at) => (at === index ? option : setting)))}
        />
      ))}
    </Sheet>
  )
}
