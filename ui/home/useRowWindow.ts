import { useLayoutEffect, useState } from 'preact/hooks'
import { scrollParent } from './scrollParent'

// Rows drawn above and below those in view, so a short scroll shows rows already there.
const OVERSCAN = 8
// Until a row is drawn and measured: an inbox row of three lines.
const ROW_HEIGHT_GUESS = 78

export interface RowWindow {
  first: number
  count: number
  rowHeight: number
}

// Which rows of a long list of equal-height rows are in view of the pane that scrolls
// it: only those are asked of the core and drawn.
export function useRowWindow(element: HTMLElement | null, rowSelector: string): RowWindow {
  const [rowWindow, setRowWindow] = useState<RowWindow>({ first: 0, count: 40, rowHeight: ROW_HEIGHT_GUESS })
  useLayoutEffect(() => {
    if (!element) return
    const scroller = scrollParent(element)
    const follow = () => {
      setRowWindow((last) => {
        const rowHeight = element.querySelector<HTMLElement>(rowSelector)?.offsetHeight || last.rowHeight
        const above = scroller.getBoundingClientRect().top - element.getBoundingClientRect().top
        const first = Math.max(0, Math.floor(above / rowHeight) - OVERSCAN)
        const count = Math.ceil(scroller.clientHeight / rowHeight) + 2 * OVERSCAN
        return first === last.first && count === last.count && rowHeight === last.rowHeight
          ? last
          : { first, count, rowHeight }
      })
    }
    follow()
    scroller.addEventListener('scroll', follow, { passive: true })
    const resizes = new ResizeObserver(follow)
    resizes.observe(scroller)
    return () => {
      scroller.removeEventListener('scroll', follow)
      resizes.disconnect()
    }
  }, [element])
  return rowWindow
}
