import { createPortal } from 'preact'
import { useLayoutEffect, useState } from 'preact/hooks'
import { useView } from '../bridge/useCore'

// The printed bill of an order, drawn outside the app in a root of its own that the
// print style sheet alone shows; on screen it is laid out out of sight, so that its
// fonts are fetched before the host prints. `onDrawn` hears the root once it is on the page.
export function BillPaper({ orderId, onDrawn }: { orderId: string; onDrawn: (root: HTMLElement) => void }) {
  const bill = useView('billPaper', { orderId })
  const [root] = useState(() => Object.assign(document.createElement('div'), { id: 'paper' }))
  useLayoutEffect(() => {
    document.body.append(root)
    onDrawn(root)
    return () => root.remove()
  }, [root])
  if (!bill.found) return null
  return createPortal(
    <article class="paper" lang="en-IN">
      <header class="phead">
        <h1>
          <bdi>{bill.business}</bdi>
        </h1>
        {bill.city !== '' && (
          <div class="pcity">
            <bdi>{bill.city}</bdi>
          </div>
        )}
      </header>
      <h2 class="ptitle">{bill.heading}</h2>
      <dl class="pfacts">
        {bill.facts.map((fact) => (
          <div key={fact.label}>
            <dt>{fact.label}</dt>
            <dd>
              <bdi>{fact.value}</bdi>
            </dd>
          </div>
        ))}
      </dl>
      <section class="pclient">
        <div class="plabel">{bill.clientLabel}</div>
        <div class="pname">
          <bdi>{bill.client}</bdi>
        </div>
        {bill.clientPhone !== '' && (
          <div>
            <bdi>{bill.clientPhone}</bdi>
          </div>
        )}
        {bill.terms !== null && (
          <div>
            <bdi>{bill.terms}</bdi>
          </div>
        )}
      </section>
      <table class="plines">
        <tbody>
          {bill.lines.map((line, index) => (
            <tr key={index}>
              <td>
                <bdi>{line.text}</bdi>
              </td>
              <td class="pdate">{line.date}</td>
              <td class="pamt">{line.amount}</td>
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr class="pbal">
            <th scope="row" colSpan={2}>
              {bill.balance.text}
            </th>
            <td class="pamt">{bill.balance.amount}</td>
          </tr>
        </tfoot>
      </table>
      {bill.over !== null && <p class="pover">{bill.over}</p>}
      <footer class="pfoot">{bill.footer}</footer>
    </article>,
    root,
  )
}
