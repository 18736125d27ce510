import { Stamp } from './Stamp'
import type { StageStampView } from './viewModels'

// A stage's name in the tone the core gives the stage.
export function StageStamp({ stage }: { stage: StageStampView }) {
  return <Stamp tone={stage.tone}>{stage.text}</Stamp>
}
