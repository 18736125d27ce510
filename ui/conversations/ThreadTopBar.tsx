import { Ellipsis, Wallet } from 'lucide'
import { Icon } from '../shell/Icon'
import { StageStamp } from '../shell/StageStamp'
import { TopBar } from '../shell/TopBar'
import type { OrderThreadFound } from './viewModels'

// Drawn once: a redraw of the bar passes over the same icons.
const walletIcon = <Icon icon={Wallet} size={18} />
const moreIcon = <Icon icon={Ellipsis} size={18} />

interface ThreadTopBarProps {
  thread: OrderThreadFound
  embedded: boolean
  onBilling: () => void
  onMore: () => void
}

// Who the order is for, who works on it, its stage, and the money and More buttons.
export function ThreadTopBar({ thread, embedded, onBilling, onMore }: ThreadTopBarProps) {
  const right = (
    <>
      <StageStamp stage={thread.stamp} />
      {thread.wallet && (
        <button type="button" class="iconbtn" aria-label="Billing and payments" aria-haspopup="dialog" onClick={onBilling}>
          {walletIcon}
        </button>
      )}
      {thread.more && (
        <button type="button" class="iconbtn" aria-label="More" aria-haspopup="dialog" onClick={onMore}>
          {moreIcon}
        </button>
      )}
    </>
  )
  return (
    <TopBar
      back={!embedded}
      title={<bdi>{thread.title}</bdi>}
      sub={<bdi>{thread.involved}</bdi>}
      right={right}
    />
  )
}
