import { useMemo } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { keptBusinessOnScreen } from '../start/businessChoice'
import { useSyncSession } from '../sync/syncSession'
import { SyncStatusLine } from './SyncStatusLine'

// Shows the application as the owner or as a member who has joined; the route stays.
// A device signed in to a server is its person's: it names them, with the line that
// says whether it is connected, and switches to no one.
export function ViewerSwitcher() {
  const session = useSyncSession()
  const switcher = useView('switcher', { kept: keptBusinessOnScreen(), signedIn: session?.person ?? '' })
  const dispatch = useDispatch()
  return useMemo(() => {
    if (switcher.signedIn !== null && session) {
      return (
        <div class="switcher signedin">
          <span class="lbl">{switcher.label}</span>
          <span class="who">
            <strong>{switcher.signedIn.name}</strong>
            {switcher.signedIn.team !== null && <span class="meta">{switcher.signedIn.team}</span>}
          </span>
          <SyncStatusLine source={session.status} />
        </div>
      )
    }
    return (
      <div class="switcher">
        <span class="lbl">{switcher.label}</span>
        <select
          class="inp"
          aria-label="Viewing as"
          value={switcher.viewer}
          onChange={(event) => dispatch({ type: 'SET_VIEWER', id: event.currentTarget.value })}
        >
          {switcher.options.map((option) => (
            <option key={option.id} value={option.id}>
              {option.text}
            </option>
          ))}
        </select>
      </div>
    )
  }, [switcher, session])
}
