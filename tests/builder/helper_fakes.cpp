/*
 * Stands in for the message boxes and progress window so that a gallery run can be tested without
 * a user. FakeMessages records each message and answers by rule or default; FakeProgress records
 * texts and maxima and can cancel at a chosen text. GeneratorHarness puts both into the services,
 * starts the run and keeps the progress window for the test to inspect afterwards.
 */
#include "helper_fakes.h"

MessageAnswer FakeMessages::show(const QString& text, const QString& title, MessageIcon icon,
                                 MessageButtons buttons) {
    shown.append({text, title, icon});
    // The first rule whose fragment occurs in the text wins, so a narrow rule must stand before a
    // broader one.
    for (const auto& rule : rules) {
        if (text.contains(rule.first))
            return rule.second;
    }
    // Without a rule the answer follows from the buttons. Retry is the default for RetryCancel, so
    // a test whose failure persists needs a rule that ends the retries.
    switch (buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    case MessageButtons::RetryCancel:
        return MessageAnswer::Retry;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    default:
        return MessageAnswer::Ok;
    }
}

QStringList FakeMessages::texts() const {
    QStringList result;
    for (const Shown& message : shown)
        result.append(message.text);
    return result;
}

bool FakeMessages::contains(const QString& fragment) const {
    for (const Shown& message : shown) {
        if (message.text.contains(fragment))
            return true;
    }
    return false;
}

void FakeProgress::SetText2(const QString& text) {
    texts2.append(text);
    MemoryProgressWindow::SetText2(text);
    // The whole text must match, not a part of it. The cancel comes after the base class has the
    // text and before onText2, so that callback already runs with the press made.
    if (!cancelAtText.isEmpty() && text == cancelAtText)
        pressCancel();
    if (onText2)
        onText2(text);
}

void FakeProgress::SetMax(int value) {
    maxima.append(value);
    MemoryProgressWindow::SetMax(value);
}

// The run owns its window until CloseForGood; this one hands it back for a look.
namespace {
// Passes every call on to the FakeProgress it refers to but does not own. The run may destroy this
// wrapper while the real object lives on in the harness, which must outlast it.
class KeptProgress : public RunProgressWindow {
public:
    explicit KeptProgress(FakeProgress& inner) : m_inner(inner) {}
    void SetMax(int value) override { m_inner.SetMax(value); }
    int GetMax() const override { return m_inner.GetMax(); }
    void SetProgress(int value) override { m_inner.SetProgress(value); }
    int GetProgress() const override { return m_inner.GetProgress(); }
    void SetCaption(const QString& text) override { m_inner.SetCaption(text); }
    void SetText1(const QString& text) override { m_inner.SetText1(text); }
    void SetText2(const QString& text) override { m_inner.SetText2(text); }
    void SetText3(const QString& text, bool append) override { m_inner.SetText3(text, append); }
    void SetFileProgress(int percent) override { m_inner.SetFileProgress(percent); }
    void WriteLog(const QString& text) override { m_inner.WriteLog(text); }
    bool IsCancelled() const override { return m_inner.IsCancelled(); }
    void SetIsCancelled(bool value) override { m_inner.SetIsCancelled(value); }
    void SetLogToFile(bool value) override { m_inner.SetLogToFile(value); }
    bool LogToFile() const override { return m_inner.LogToFile(); }
    void SetLogClock(RunClock now) override { m_inner.SetLogClock(std::move(now)); }
    void SetCancelCheck(CancelCheck* check) override { m_inner.SetCancelCheck(check); }
    void ShowWindow() override { m_inner.ShowWindow(); }
    void SetBusyCursor(bool busy) override { m_inner.SetBusyCursor(busy); }
    void SetCloseCaption() override { m_inner.SetCloseCaption(); }
    QString LogText() const override { return m_inner.LogText(); }
    void ShowLogButton() override { m_inner.ShowLogButton(); }
    void WaitForCloseRequest() override { m_inner.WaitForCloseRequest(); }
    void CloseForGood() override { m_inner.CloseForGood(); }

private:
    FakeProgress& m_inner;
};
} // namespace

bool GeneratorHarness::run(GalleryRun& galleryRun) {
    // Clears a cancel left by an earlier run, so one harness can run several times.
    cancel.CancelRequested = false;
    GeneratorServices services;
    services.createProgress = [this]() -> std::unique_ptr<RunProgressWindow> {
        // A new window replaces the one kept before, so a progress pointer saved from an earlier
        // run is no longer valid. The cancel text and callback are copied now; changing them in
        // the harness later does not reach this window.
        kept = std::make_unique<FakeProgress>(messages);
        kept->cancelAtText = cancelAtText;
        kept->onText2 = onText2;
        progress = kept.get();
        return std::make_unique<KeptProgress>(*kept);
    };
    services.messages = &messages;
    services.mainWindow = &mainWindow;
    services.cancel = &cancel;
    services.tempFolderLocation = tempFolderLocation;
    services.jobs = jobs;
    services.publish = publish;
    services.now = now;
    services.noiseSeed = noiseSeed;
    return GenerateGallery(galleryRun, services);
}

// The key follows from the name, "a" giving "key_a", so two test images with the same name also
// share a key.
ImageEntry TestImage(const QString& name, const QString& source) {
    ImageEntry entry;
    entry.Name = name;
    entry.Key = "key_" + name;
    entry.SourcePath = source;
    return entry;
}
