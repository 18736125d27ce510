import { useView } from '../bridge/useCore'
import { useWatched } from '../bridge/watched'
import type { KeptStatus } from './keptStatus'

// Stays in sight for as long as the host has not kept what was done.
export function KeptStatusLine({ source }: { source: KeptStatus }) {
  const { failure } = useWatched(source)
  const { text } = useView('keptStatus', { failure })
  if (text === null) return null
  return (
    <div class="keptfail" role="alert">
      {text}
    </div>
  )
}
