import { useMemo } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { keptBusinessOnScreen } from '../start/businessChoice'

// Shows the application as the owner or as a member who has joined; the route stays.
export function ViewerSwitcher() {
  const switcher = useView('switcher', { kept: keptBusinessOnScreen() })
  const dispatch = useDispatch()
  return useMemo(() => (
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
  ), [switcher])
}
