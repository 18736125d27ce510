import { useLayoutEffect, useRef } from 'preact/hooks'

// A control that goes with its row (a removed team, a person moved to another group)
// takes the focus with it. Once the change is drawn, the focus goes to the control that
// `selector` finds inside `root`, unless it has already found a place there.
export function useFocusAfterDraw(root: { readonly current: HTMLElement | null }): (selector: string) => void {
  const pending = useRef<string | null>(null)
  useLayoutEffect(() => {
    const selector = pending.current
    if (selector === null || !root.current) return
    pending.current = null
    if (root.current.contains(document.activeElement)) return
    root.current.querySelector<HTMLElement>(selector)?.focus()
  })
  return (selector) => {
    pending.current = selector
  }
}
