import { useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'
import { BillingSheet } from '../conversations/BillingSheet'
import { ExportBooksButton } from '../papers/ExportBooksButton'
import { ScreenHead } from '../shell/ScreenHead'
import { AuditLog } from './AuditLog'
import { BooksTiles } from './BooksTiles'
import { MoneyOut } from './MoneyOut'
import { PeriodToggle } from './PeriodToggle'
import { SpendingByTeam } from './SpendingByTeam'
import type { BooksPeriod } from './viewModels'

const MONEY_OUT_STEP = 30

// The owner's money for the week or month around now. It changes nothing itself: the
// billing sheet it opens over itself does.
export function Books() {
  const [period, setPeriod] = useState<BooksPeriod>('Week')
  const [limit, setLimit] = useState(MONEY_OUT_STEP)
  const [billingOrder, setBillingOrder] = useState<string | null>(null)
  const books = useView('books', { period, limit })
  return (
    <>
      <ScreenHead title="Books" right={<PeriodToggle toggle={books.toggle} onPeriod={setPeriod} />} />
      <div class="page books">
        <div class="meta">{books.meta}</div>
        <BooksTiles tiles={books.tiles} />
        <ExportBooksButton label={books.exportLabel} />
        <SpendingByTeam groups={books.groups} noSpending={books.noSpending} />
        <MoneyOut
          books={books}
          onOpen={setBillingOrder}
          onMore={() => setLimit((shown) => shown + MONEY_OUT_STEP)}
        />
        <AuditLog rows={books.log} />
      </div>
      {billingOrder !== null && <BillingSheet orderId={billingOrder} onClose={() => setBillingOrder(null)} />}
    </>
  )
}
