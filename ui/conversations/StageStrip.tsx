import type { OrderThreadFound } from './viewModels'

// One dot per stage, filled up to the current one; each dot names its stage on hover.
export function StageStrip({ steps }: { steps: NonNullable<OrderThreadFound['steps']> }) {
  const marks = steps.dots.flatMap((step, index) => {
    const dot = <span key={`dot${index}`} class={step.dot ? `sdot ${step.dot}` : 'sdot'} title={step.name} />
    if (step.bar === null) return [dot]
    return [<span key={`bar${index}`} class={step.bar ? `sbar ${step.bar}` : 'sbar'} />, dot]
  })
  return (
    <div class="steps" role="img" aria-label={steps.label}>
      {marks}
    </div>
  )
}
