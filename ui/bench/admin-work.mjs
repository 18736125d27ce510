// How quickly the owner's administration screens follow a change in Chromium: the books
// and the clients redrawn after a dispatch, on the generated 10,000-order business and
// on kulfi, and a keystroke renaming a stage in the workflow editor.
// Run after a build: node ui/bench/admin-work.mjs [rounds]
//
// See measure.mjs for what is counted.
import { startPage } from '../e2e/harness.mjs'
import { openOrderPage } from '../e2e/orderPage.mjs'
import { largeDataset, median as medianOver, report as reportOver, timeUntil } from './measure.mjs'

const rounds = Number(process.argv[2] ?? 30)
const median = (sample) => medianOver(rounds, sample)
const report = (name, ms, targetMs) => reportOver(name, ms, targetMs, rounds)

async function open(harness, dataset, path) {
  const shell = await openOrderPage(harness, { dataset, path, holdClock: false })
  const measure = async (start, shown, arg) => {
    const elapsed = await timeUntil(shell.page, start, shown, arg)
    await shell.settle()
    return elapsed
  }
  return { ...shell, measure }
}

// The books show a payment once the Collected tile has moved on from what it read.
function collectedMoved(before) {
  return document.querySelectorAll('.page.books .tile .money')[1]?.textContent !== before
}

async function booksAfterPayment(harness, dataset, label, targetMs) {
  const books = await open(harness, dataset, '#/books')
  await books.page.locator('.page.books .tile').first().waitFor()
  const billed = (await books.view('books', { period: 'Week' })).moneyOut.find((row) => row.button === 'Payment')
  report(
    `${label}: the books after a payment`,
    await median(async (index) => {
      const before = await books.page.locator('.page.books .tile .money').nth(1).textContent()
      return books.measure({ dispatch: { type: 'RECORD_PAYMENT', orderId: billed.orderId, amountPaise: 100 + index, method: 'UPI' } }, collectedMoved, before)
    }),
    targetMs,
  )
  await books.context.close()
}

// The clients show a new order once the first client's chips have changed in number.
function firstClientsChipsAre(count) {
  return document.querySelector('.list.clients .orow .orderchips')?.children.length === count
}

async function clientsAfterNewOrder(harness, dataset, label, targetMs) {
  const clients = await open(harness, dataset, '#/clients')
  await clients.page.locator('.list.clients .orow').first().waitFor()
  const first = (await clients.view('clients', { limit: 1 })).rows[0]
  let chips = first.chips.length
  report(
    `${label}: the clients after a new order`,
    await median(async (index) => {
      chips += 1
      const order = { type: 'CREATE_ORDER', id: `o9${index + 10}`, clientName: first.name, title: 'Bench', valuePaise: 100, due: Date.now() }
      return clients.measure({ dispatch: order }, firstClientsChipsAre, chips)
    }),
    targetMs,
  )
  await clients.context.close()
}

// The field's value is a property, which no observer sees; the remove button's name follows it.
function thirdStageIs(name) {
  return document.querySelectorAll('.page.workflow .card.stage')[2]?.querySelector('.remove')?.getAttribute('aria-label') === `Remove ${name}`
}

const harness = await startPage()
try {
  const large = largeDataset()
  await booksAfterPayment(harness, large, '10,000 orders', 16)
  await clientsAfterNewOrder(harness, large, '10,000 orders', 16)
  await booksAfterPayment(harness, undefined, 'kulfi', 2)
  await clientsAfterNewOrder(harness, undefined, 'kulfi', 2)

  const workflow = await open(harness, undefined, '#/workflow')
  await workflow.page.locator('.page.workflow .card.stage').first().waitFor()
  report(
    'kulfi: a keystroke renaming a stage',
    await median((index) => {
      const name = `Making ${index + 10}`
      return workflow.measure({ dispatch: { type: 'STAGE_RENAME', id: 'making', name } }, thirdStageIs, name)
    }),
    2,
  )
  await workflow.context.close()
} finally {
  await harness.close()
}
