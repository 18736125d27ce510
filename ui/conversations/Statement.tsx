import type { StatementRow } from './viewModels'

// The order's value, every payment against it, and what is still due.
export function Statement({ rows, balance }: { rows: StatementRow[]; balance: string }) {
  return (
    <div class="stmt">
      {rows.map((row, index) => (
        <div key={index}>
          <span>
            <bdi>{row.text}</bdi>
          </span>
          <span class="amt">{row.amount}</span>
        </div>
      ))}
      <div class="bal">
        <span>Balance</span>
        <span class="amt">{balance}</span>
      </div>
    </div>
  )
}
