import { ScreenHead } from '../shell/ScreenHead'

// Placeholder until the client list is built.
export function Clients() {
  return <ScreenHead title="Clients" />
}
