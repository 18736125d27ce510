import type { JSX } from 'preact'
import { Books } from '../admin/Books'
import { BusinessSettings } from '../admin/BusinessSettings'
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

function orderThread(orderId: string): Screen {
  return { name: 'OrderThread', element: <OrderThread orderId={orderId} /> }
}

// The screen a route shows. On a narrow window an open order stands alone; on a wide one
// the start screen holds it beside its list.
export function screenFor(route: ScreenRoute, wide: boolean): Screen {
  const { orderId, teamId } = route
  if (orderId !== undefined && !wide) return orderThread(orderId)
  switch (route.screen) {
    case 'OwnerHome':
      return { name: 'OwnerHome', element: <OwnerHome orderId={orderId} /> }
    case 'MemberQueue':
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
    case 'BusinessSettings':
      return { name: 'BusinessSettings', element: <BusinessSettings /> }
  }
}
