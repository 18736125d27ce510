// A business moved in and out of Ondaro as a dataset file, through the desktop's own
// save and open dialogs. The host asks the person where; the page never sees a path,
// only the text that goes out or came in and the file's own name. In a plain browser
// there is no host, and no file can be moved.

export interface ImportedFile {
  // The dataset file's text, as read; the core's loader decides whether it is one.
  text: string
  // The file's name without its folder, to name it in a message.
  fileName: string
}

export interface BusinessFiles {
  // Asks where to save the dataset text, offering the file name given; false when the
  // person closed the dialog without saving.
  exportDataset(suggestedName: string, datasetText: string): Promise<boolean>
  // Asks which file to read; null when the person closed the dialog without choosing.
  importDataset(): Promise<ImportedFile | null>
}

export function businessFiles(): BusinessFiles | null {
  const host = window.ondaroHost
  if (!host) return null
  return {
    exportDataset: async (name, text) =>
      ((await host.invoke('business_export', { name, text })) as { saved: boolean }).saved,
    importDataset: async () => (await host.invoke('business_import')) as ImportedFile | null,
  }
}
