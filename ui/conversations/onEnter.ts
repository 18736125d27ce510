// A field's key handler that sends its form on Enter. The control that takes the focus
// once the form is sent must not be pressed by the same key, so the key goes no further.
export function onEnter(send: () => void) {
  return (event: KeyboardEvent) => {
    if (event.key !== 'Enter') return
    event.preventDefault()
    send()
  }
}
