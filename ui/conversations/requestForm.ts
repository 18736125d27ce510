// What a member has typed into the request sheet. It belongs to the requests screen, so
// closing the sheet without sending keeps it for the next opening.
export interface RequestForm {
  text: string
  detail: string
  rupees: string
  urgent: boolean
  // Sent only while urgent is on; kept in the form when urgent goes off.
  orderId: string
}

export const EMPTY_REQUEST_FORM: RequestForm = { text: '', detail: '', rupees: '', urgent: false, orderId: '' }
