import { Plus } from 'lucide'
import { useLayoutEffect, useRef } from 'preact/hooks'
import { useDispatch, useView } from '../bridge/useCore'
import { Icon } from '../shell/Icon'
import { TopBar } from '../shell/TopBar'
import { StageCard, type MoveDirection } from './StageCard'

const INTRO =
  'Each stage is owned by one team — they mark it done and the order moves on. Locked stages anchor intake and billing.'

// The owner's stage line: rename, reorder, hand to a team, remove, add. The core
// decides whether each change is allowed; the screen shows what the state now holds.
export function WorkflowEditor() {
  const workflow = useView('workflow')
  const business = useView('business')
  const dispatch = useDispatch()
  const page = useRef<HTMLDivElement>(null)
  // Reordered cards are moved in the document. Where the web view cannot move a node
  // without taking it out (WebKit has no moveBefore), a moved button loses the focus;
  // it is given back to the same button once the new order is drawn.
  const movedButton = useRef<{ id: string; dir: MoveDirection } | null>(null)
  // A removed card takes its focused button with it; the focus goes on to "Add stage".
  // A refused removal leaves the card, and the focus, where they were.
  const removed = useRef(false)
  const addButton = useRef<HTMLButtonElement>(null)
  useLayoutEffect(() => {
    const moved = movedButton.current
    if (removed.current) {
      removed.current = false
      if (!page.current?.contains(document.activeElement)) addButton.current?.focus()
    }
    if (!moved || !page.current) return
    movedButton.current = null
    const selector = `button[data-stage="${CSS.escape(moved.id)}"][data-dir="${moved.dir}"]`
    page.current.querySelector<HTMLButtonElement>(selector)?.focus()
  })
  const move = (id: string, dir: MoveDirection) => {
    movedButton.current = { id, dir }
    if (!dispatch({ type: 'STAGE_MOVE', id, dir })) movedButton.current = null
  }
  const remove = (id: string) => {
    removed.current = true
    if (!dispatch({ type: 'STAGE_DELETE', id })) removed.current = false
  }
  return (
    <>
      <TopBar back title="Order workflow" sub={business.name} />
      <div class="page workflow" ref={page}>
        <p class="meta wrap intro">{INTRO}</p>
        {workflow.cards.map((card) => (
          <StageCard key={card.id} card={card} onMove={move} onRemove={remove} />
        ))}
        <button
          ref={addButton}
          type="button"
          class="btn addstage"
          onClick={() => dispatch({ type: 'STAGE_ADD', name: 'New stage', afterId: workflow.addAfterId })}
        >
          <Icon icon={Plus} size={14} /> Add stage
        </button>
      </div>
    </>
  )
}
