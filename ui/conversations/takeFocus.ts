// A ref for a field that takes the focus when it appears. Being one function for the
// life of the page, Preact calls it only when the element mounts or goes.
export function takeFocus(element: HTMLElement | null) {
  element?.focus()
}
