import type { SpendingGroupView } from './viewModels'

// Where the period's money went, one bar per team.
export function SpendingByTeam({ groups, noSpending }: { groups: SpendingGroupView[]; noSpending: string | null }) {
  return (
    <section class="col spend" aria-label="Where it went by team">
      <h2 class="lbl accent">Where it went · by team</h2>
      {noSpending !== null ? (
        <p class="empty">{noSpending}</p>
      ) : (
        groups.map((group) => (
          <div key={group.name} class="col spendrow">
            <div class="row">
              <span class="spendname">{group.name}</span>
              <span class="meta">{group.amount}</span>
            </div>
            <div class="bar thin" aria-hidden="true">
              <div style={{ width: `${group.percent}%` }} />
            </div>
          </div>
        ))
      )}
    </section>
  )
}
