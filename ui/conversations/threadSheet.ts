// Which sheet a thread has open over it; only one at a time.
export type ThreadSheet =
  | { kind: 'none' }
  | { kind: 'more' }
  | { kind: 'pick' }
  | { kind: 'reason'; targetStageId: string }
  | { kind: 'cancel' }
  | { kind: 'billing' }

export type PaymentsChoice = 'keep' | 'reverse'

// What the reason sheet and the cancel sheet share: the reason and the payments choice
// held by the thread, and what confirming sends.
export interface ReasonFields {
  received: string | null
  reason: string
  choice: PaymentsChoice
  canConfirm: boolean
  onReason: (reason: string) => void
  onChoice: (choice: PaymentsChoice) => void
  onConfirm: () => void
  onClose: () => void
}
