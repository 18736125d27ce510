import { useView } from '../bridge/useCore'
import { useWatched } from '../bridge/watched'
import type { SyncStatus } from '../sync/syncStatus'

// The quiet line of a connected business: connected or not, and what waits to be sent.
export function SyncStatusLine({ source }: { source: SyncStatus }) {
  const { connection, reason, waiting } = useWatched(source)
  const { text, tone, detail } = useView('syncStatus', { connection, reason: reason ?? '', waiting })
  if (text === null) return null
  return (
    // Where the line is cut short, its whole text (and the host's reason) is its tooltip.
    <div class={`syncline ${tone}`} role="status" title={detail ?? text}>
      <span class="dot" aria-hidden="true" />
      <span class="text">{text}</span>
    </div>
  )
}
