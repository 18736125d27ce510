import { ScreenHead } from '../shell/ScreenHead'

// Placeholder until the books are built.
export function Books() {
  return <ScreenHead title="Books" />
}
