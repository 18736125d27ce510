import type { BooksTile } from './viewModels'

// Billed, collected, costs and net, the net in the colour of its sign.
export function BooksTiles({ tiles }: { tiles: BooksTile[] }) {
  return (
    <div class="tiles4">
      {tiles.map((tile) => (
        <div key={tile.label} class="card tile">
          <div class="lbl">{tile.label}</div>
          <div class={`money ${tile.tone}`}>{tile.amount}</div>
        </div>
      ))}
    </div>
  )
}
