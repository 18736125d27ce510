import { ScreenHead } from '../shell/ScreenHead'

// Placeholder until the requests screen is built.
export function RequestsScreen() {
  return <ScreenHead title="Requests" />
}
