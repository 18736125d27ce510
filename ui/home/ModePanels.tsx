import type { ComponentChildren } from 'preact'
import { useEffect, useLayoutEffect, useMemo, useReducer, useRef } from 'preact/hooks'
import { drawnOnChange } from '../bridge/drawnOnChange'
import { OutOfSight, OutOfSightContext } from '../bridge/outOfSight'
import { modePanelId, modeTabId } from './ModeSwitcher'
import type { HomeModeKey } from './viewModels'

// How long after the home is drawn, or after the last such build, a mode not yet
// shown is built out of sight.
const HEAD_START_DELAY_MS = 300

interface Built {
  // How many times the mode's panel has been built; a new build is a new panel.
  build: number
  // Whether this build has been on screen: then it is no longer fresh.
  seen: boolean
}

interface ModePanelsProps {
  modes: HomeModeKey[]
  mode: HomeModeKey
  body: (mode: HomeModeKey, shown: boolean) => ComponentChildren
}

// The home's modes, one tab panel each. The mode shown is drawn as any screen is; the
// others are built soon after and wait out of sight, so that switching shows a panel
// already there. Every mode still starts afresh when it is switched to: a
// panel that has been on screen is built anew once it is left and the switch is drawn.
export function ModePanels({ modes, mode, body }: ModePanelsProps) {
  const built = useRef(new Map<HomeModeKey, Built>()).current
  const [, rebuild] = useReducer((count: number) => count + 1, 0)

  const shown = built.get(mode)
  if (shown) shown.seen = true
  else built.set(mode, { build: 0, seen: true })

  // Should another switch come before this has run, it runs first all the same: the
  // effects of a draw run before the next draw begins.
  useEffect(() => {
    let changed = false
    for (const [key, panel] of built) {
      if (key === mode || !panel.seen) continue
      built.set(key, { build: panel.build + 1, seen: false })
      changed = true
    }
    if (changed) rebuild(0)
  }, [mode])

  // A mode not yet built is only a head start: it waits until the start has settled,
  // and is built one at a time, so neither the start nor an early input waits for it.
  useEffect(() => {
    const next = modes.find((key) => !built.has(key))
    if (next === undefined) return
    const timer = setTimeout(() => {
      built.set(next, { build: 0, seen: false })
      rebuild(0)
    }, HEAD_START_DELAY_MS)
    return () => clearTimeout(timer)
  }, [built.size])

  return (
    <>
      {modes.map((key) => {
        const panel = built.get(key)
        return (
          <ModePanel key={`${key} ${panel?.build ?? 'unbuilt'}`} mode={key} shown={key === mode}>
            {panel && body(key, key === mode)}
          </ModePanel>
        )
      })}
    </>
  )
}

interface ModePanelProps {
  mode: HomeModeKey
  shown: boolean
  children: ComponentChildren
}

function DrawModePanel({ mode, shown, children }: ModePanelProps) {
  const sight = useMemo(() => new OutOfSight(!shown), [])
  useLayoutEffect(() => {
    if (shown) sight.show()
    else sight.hide()
  }, [shown])
  useEffect(() => {
    if (shown) sight.sighted()
  }, [shown])
  return (
    <div class="home-body" id={modePanelId(mode)} role="tabpanel" aria-labelledby={modeTabId(mode)} hidden={!shown}>
      <OutOfSightContext.Provider value={sight}>{children}</OutOfSightContext.Provider>
    </div>
  )
}

// A panel out of sight that stays so is not drawn again, whatever it would hold.
const ModePanel = drawnOnChange(DrawModePanel, (before, after) => !before.shown && !after.shown)
