// Every view the page draws, for every persona, at one instant: what two windows compare to
// show that they hold the same business.
import { readFileSync } from 'node:fs'

// Every view the page reads, by the names its types give them.
export const VIEW_NAMES = (() => {
  const source = readFileSync(new URL('../bridge/views.ts', import.meta.url), 'utf8')
  const body = source.slice(source.indexOf('export interface ViewModels {'))
  return [...body.slice(0, body.indexOf('\n}')).matchAll(/^ {2}(\w+):/gm)].map((match) => match[1])
})()

// No parameters, then what the order thread, the channels, the board and the calendar read.
export const PARAMETER_SETS = [
  {},
  {
    orderId: 'o6',
    openId: 'o6',
    teamId: 'kitchen',
    selectedTeamId: 'kitchen',
    targetStageId: 'paid',
    mode: 'board',
    period: 'Month',
    path: '/order/o6',
    day: '2026-12-18',
    wide: true,
  },
]

// The whole state as the core writes it, and every view for every persona the switcher
// offers, at the same instant. The persona is set back to the one on screen after.
export function picture(window, views, parameterSets, clock) {
  return window.evaluate(
    (names, sets, at) => {
      Date.now = () => at
      const store = window.ondaroProbe.store
      while (store.dispatch({ type: 'DISMISS_TOAST' }));
      const viewer = store.view('switcher').viewer
      const personas = store.view('switcher').options.map((option) => option.id)
      const seen = {}
      for (const persona of personas) {
        store.dispatch({ type: 'SET_VIEWER', id: persona })
        seen[persona] = sets.map((params) => Object.fromEntries(names.map((name) => [name, store.view(name, params)])))
      }
      store.dispatch({ type: 'SET_VIEWER', id: viewer })
      return { state: store.save(), viewer, views: seen }
    },
    views,
    parameterSets,
    clock,
  )
}
