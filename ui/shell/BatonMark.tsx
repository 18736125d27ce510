// Two stacked bars, the second shorter and pushed right: a baton passing on.
export function BatonMark() {
  return <span class="baton" aria-hidden="true" />
}
