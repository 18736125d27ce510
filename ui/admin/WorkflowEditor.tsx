import { TopBar } from '../shell/TopBar'

// Placeholder until the workflow editor is built.
export function WorkflowEditor() {
  return <TopBar back title="Workflow editor" />
}
