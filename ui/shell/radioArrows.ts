const NEXT_KEYS: Record<string, number> = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }

// The key handler of a group of radio buttons that is one stop for Tab: the arrow keys
// move the choice round the group, and the focus with it.
export function radioArrows(chosen: number, count: number, pick: (at: number) => void) {
  return (event: KeyboardEvent) => {
    const step = NEXT_KEYS[event.key]
    if (step === undefined) return
    event.preventDefault()
    const at = (chosen + step + count) % count
    pick(at)
    const buttons = (event.currentTarget as HTMLElement).querySelectorAll<HTMLElement>('[role="radio"]')
    buttons[at]?.focus()
  }
}
