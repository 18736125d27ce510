// Every view the core builds, by the name the page asks for it with: the one written
// description of what each view model holds. The view contract test checks the core's
// answers against these types.
import type {
  BusinessSettingsView,
  InviteSheetView,
  NewPersonSheetView,
  NewTeamSheetView,
  SyncConnectView,
} from '../admin/businessViewModels'
import type { BooksCsvView, BooksExportView, BooksView, ClientsView, WorkflowView } from '../admin/viewModels'
import type {
  BroadcastSheetView,
  ChannelTimelineView,
  MemberQueueView,
  NotificationRulesView,
  TeamChannelsView,
  TeamChannelView,
  TeamListView,
} from '../conversations/channelViewModels'
import type {
  BillingSheetView,
  BillPaperView,
  ComposerView,
  OrderActionsView,
  OrderThreadView,
  OrderTimelineView,
  RequestSheetView,
  RequestsView,
} from '../conversations/viewModels'
import type {
  InboxView,
  NewOrderSheetView,
  OrderBoardView,
  OrderCalendarView,
  OwnerHomeView,
  TodayDigestView,
} from '../home/viewModels'
import type {
  BusinessPickerView,
  BusinessView,
  JoinSheetView,
  KeptStatusView,
  MovedRouteView,
  NavigationView,
  NewBusinessSheetView,
  PaperToastView,
  RouteView,
  SwitcherView,
  SyncStatusView,
  ToastView,
} from '../shell/viewModels'

export interface ViewModels {
  business: BusinessView
  route: RouteView
  navigation: NavigationView
  switcher: SwitcherView
  toast: ToastView
  keptStatus: KeptStatusView
  businessPicker: BusinessPickerView
  orderThread: OrderThreadView
  orderTimeline: OrderTimelineView
  orderActions: OrderActionsView
  billingSheet: BillingSheetView
  composer: ComposerView
  requests: RequestsView
  requestSheet: RequestSheetView
  ownerHome: OwnerHomeView
  inbox: InboxView
  newOrderSheet: NewOrderSheetView
  orderBoard: OrderBoardView
  todayDigest: TodayDigestView
  orderCalendar: OrderCalendarView
  memberQueue: MemberQueueView
  teamChannels: TeamChannelsView
  teamList: TeamListView
  teamChannel: TeamChannelView
  channelTimeline: ChannelTimelineView
  broadcastSheet: BroadcastSheetView
  notificationRules: NotificationRulesView
  books: BooksView
  clients: ClientsView
  workflow: WorkflowView
  businessSettings: BusinessSettingsView
  newTeamSheet: NewTeamSheetView
  newPersonSheet: NewPersonSheetView
  newBusinessSheet: NewBusinessSheetView
  syncStatus: SyncStatusView
  syncConnect: SyncConnectView
  inviteSheet: InviteSheetView
  joinSheet: JoinSheetView
  movedRoute: MovedRouteView
  billPaper: BillPaperView
  booksExport: BooksExportView
  booksCsv: BooksCsvView
  paperToast: PaperToastView
}

export type ViewName = keyof ViewModels
