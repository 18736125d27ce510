import { Plus, Workflow } from 'lucide'
import { useCallback, useEffect, useLayoutEffect, useState } from 'preact/hooks'
import { drawnOnChange } from '../bridge/drawnOnChange'
import { useView } from '../bridge/useCore'
import { BillingSheet } from '../conversations/BillingSheet'
import { OrderThread } from '../conversations/OrderThread'
import { BusinessPicker } from '../shell/BusinessPicker'
import { EmptyDetail } from '../shell/EmptyDetail'
import { Icon } from '../shell/Icon'
import { goTo } from '../shell/router'
import { ScreenHead } from '../shell/ScreenHead'
import { useIsWide } from '../shell/useIsWide'
import { Inbox } from './Inbox'
import { ModePanels } from './ModePanels'
import { ModeSwitcher } from './ModeSwitcher'
import { NewOrderSheet } from './NewOrderSheet'
import { OrderBoard } from './OrderBoard'
import { OrderCalendar } from './OrderCalendar'
import { readStoredMode, writeStoredMode } from './storedMode'
import { TodayDigest } from './TodayDigest'
import type { HomeModeKey } from './viewModels'

type HomeSheet = { kind: 'none' } | { kind: 'newOrder' } | { kind: 'picker' } | { kind: 'billing'; orderId: string }

const NO_SHEET: HomeSheet = { kind: 'none' }

// Drawn once: a redraw of the head passes over the same icons.
const newOrderIcon = <Icon icon={Plus} size={16} />
const workflowIcon = <Icon icon={Workflow} size={15} />

// The owner's start screen in its four modes. On a wide window it stays on screen while
// orders open and close beside the inbox, keeping its mode, sheet and chip.
export function OwnerHome({ orderId }: { orderId?: string }) {
  const wide = useIsWide()
  const [picked, setPicked] = useState(readStoredMode)
  const [sheet, setSheet] = useState<HomeSheet>(NO_SHEET)
  // An order opened on a wide window shows beside the inbox, whatever mode it came
  // from; the remembered choice stays as it was.
  const detailOpen = wide && orderId !== undefined
  const home = useView('ownerHome', { mode: detailOpen ? 'inbox' : picked })
  useLayoutEffect(() => {
    if (detailOpen) setPicked('inbox')
  }, [detailOpen, orderId])

  // Remembered once the chosen mode is on screen: the store is written synchronously.
  const [chosen, setChosen] = useState<HomeModeKey | null>(null)
  useEffect(() => {
    if (chosen !== null) writeStoredMode(chosen)
  }, [chosen])

  const pick = (mode: HomeModeKey) => {
    setChosen(mode)
    setPicked(mode)
    if (orderId !== undefined) goTo('/')
  }
  const closeSheet = () => setSheet(NO_SHEET)
  const openBilling = useCallback((id: string) => setSheet({ kind: 'billing', orderId: id }), [])
  const buttons = (
    <>
      <ModeSwitcher home={home} onPick={pick} />
      <button
        type="button"
        class="btn p roundbtn"
        aria-label={home.newOrder}
        aria-haspopup="dialog"
        onClick={() => setSheet({ kind: 'newOrder' })}
      >
        {newOrderIcon}
      </button>
      <button type="button" class="btn roundbtn" aria-label={home.editWorkflow} onClick={() => goTo('/workflow')}>
        {workflowIcon}
      </button>
    </>
  )
  return (
    <div class="home">
      <ScreenHead title={home.title} onLabel={() => setSheet({ kind: 'picker' })} right={buttons} />
      <ModePanels
        modes={home.modes.map((mode) => mode.key)}
        mode={home.mode}
        body={(mode, shown) => (
          <ModeBody
            mode={mode}
            shown={shown}
            wide={wide}
            orderId={orderId}
            pickOrder={home.pickOrder}
            onBilling={openBilling}
          />
        )}
      />
      {sheet.kind === 'newOrder' && <NewOrderSheet onClose={closeSheet} />}
      {sheet.kind === 'picker' && <BusinessPicker onClose={closeSheet} />}
      {sheet.kind === 'billing' && <BillingSheet orderId={sheet.orderId} onClose={closeSheet} />}
    </div>
  )
}

interface ModeBodyProps {
  mode: HomeModeKey
  shown: boolean
  wide: boolean
  orderId?: string
  pickOrder: string
  onBilling: (orderId: string) => void
}

function DrawModeBody({ mode, wide, orderId, pickOrder, onBilling }: ModeBodyProps) {
  switch (mode) {
    case 'board':
      return <OrderBoard />
    case 'today':
      return <TodayDigest onBilling={onBilling} />
    case 'calendar':
      return <OrderCalendar />
    case 'inbox':
      if (!wide) return <Inbox />
      return (
        <div class="split">
          <div class="split-list">
            <Inbox openId={orderId} />
          </div>
          <div class="split-detail">
            {orderId !== undefined ? <OrderThread orderId={orderId} embedded /> : <EmptyDetail text={pickOrder} />}
          </div>
        </div>
      )
  }
}

// A mode out of sight is not drawn again. Nor is one for merely being shown: its views
// look at the state again themselves. It is drawn again when what it is given changes.
const ModeBody = drawnOnChange(
  DrawModeBody,
  (before, after) =>
    !after.shown ||
    (before.wide === after.wide &&
      before.orderId === after.orderId &&
      before.pickOrder === after.pickOrder &&
      before.onBilling === after.onBilling),
)
