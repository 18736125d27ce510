import { useState } from 'preact/hooks'

interface RenameFieldProps {
  value: string
  label: string
  class?: string
  required?: boolean
  // Sends the text as typed; false when the core refused it.
  onCommit: (text: string) => boolean
}

// A name edited in place. The text is sent once, when the field is left or Enter is
// pressed, since the core trims what it keeps; Escape puts the kept name back. A refused
// name (taken, or blank) does not stay on screen: the field shows what the state holds.
export function RenameField({ value, label, class: className, required, onCommit }: RenameFieldProps) {
  const [draft, setDraft] = useState<string | null>(null)
  const commit = () => {
    if (draft === null) return
    if (draft !== value) onCommit(draft)
    setDraft(null)
  }
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.isComposing) return
    if (event.key === 'Enter') {
      event.preventDefault()
      commit()
    } else if (event.key === 'Escape' && draft !== null) {
      event.preventDefault()
      setDraft(null)
    }
  }
  return (
    <input
      class={className ? `inp rename ${className}` : 'inp rename'}
      type="text"
      aria-label={label}
      aria-required={required}
      value={draft ?? value}
      onInput={(event) => setDraft(event.currentTarget.value)}
      onKeyDown={onKeyDown}
      onBlur={commit}
    />
  )
}
