import type { JSX } from 'preact'
import { Books } from '../admin/Books'
import { Clients } from '../admin/Clients'
import { WorkflowEditor } from '../admin/WorkflowEditor'
import { MemberQueue } from '../conversations/MemberQueue'
import { OrderThread } from '../conversations/OrderThread'
import { RequestsScreen } from '../conversations/RequestsScreen'
import { TeamChannels } from '../conversations/TeamChannels'
import { OwnerHome } from '../home/OwnerHome'
import type { ScreenRoute } from './viewModels'

export interface Screen {
  name: string
  element: JSX.Element
}

// The screen a route shows. An open order sits in the start screen's detail pane on
// wide windows and stands alone on narrow ones.
export function screenFor(route: ScreenRoute, wide: boolean): Screen {
  const { orderId, teamId } = route
  switch (route.screen) {
    case 'OwnerHome':
      if (orderId !== undefined && !wide) return { name: 'OrderThread', element: <OrderThread orderId={orderId} /> }
      return { name: 'OwnerHome', element: <OwnerHome orderId={orderId} /> }
    case 'MemberQueue':
      if (orderId !== undefined && !wide) return { name: 'OrderThread', element: <OrderThread orderId={orderId} /> }
      return { name: 'MemberQueue', element: <MemberQueue orderId={orderId} /> }
    case 'TeamChannels':
      return { name: 'TeamChannels', element: <TeamChannels teamId={teamId} /> }
    case 'RequestsScreen':
      return { name: 'RequestsScreen', element: <RequestsScreen /> }
    case 'Books':
      return { name: 'Books', element: <Books /> }
    case 'Clients':
      return { name: 'Clients', element: <Clients /> }
    case 'WorkflowEditor':
      return { name: 'WorkflowEditor', element: <WorkflowEditor /> }
  }
}
