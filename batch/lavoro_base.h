#pragma once
// The frame of the batch jobs: a fixed window with the tool bar (" Uscita",
// then either the paired job buttons told apart by their Tag or " F4 -
// Pulizia" and the confirm button), the status bar and the progress bar.
// A member builds its selection fields (if any) in Corpo and implements
// Lavoro; the frame gives the confirmation, the administrator password, the
// progress of its loops (status at once, the bar at most every 100 ms, Esc
// polled at every step with "Si vuole abbandonare ?") and the end messages.
//
// States: idle (the reset done: status empty, bar at 0, locks released) and
// running (inside Lavoro; input other than Esc is swallowed by the long
// operation). Every job ends in the reset, also after an error.

#include "platform/ui/form.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class QVBoxLayout;

namespace vorn {

class Avanzamento;

namespace ui {
class StatusBar;
class ToolButton;
} // namespace ui

class Lavoro_base : public ui::FunctionForm
{
public:
    struct Pulsante
    {
        const char *nome; // "TB_AGGIORNA"
        QString testo;    // " RIPRISTINA"
        QString suggerimento;
        int tag;
    };
    struct Impostazioni
    {
        QString nome;                     // "FM_SEORDCAGIMAR"
        QString titolo;                   // window caption
        std::vector<Pulsante> pulsanti{}; // paired jobs; none: TB_PULIZIA and TB_CONF
        QString conferma = QStringLiteral(" F10 - Conferma");
        bool pannelli = false; // two status panels (phase, " Attendere ...")
    };
    Lavoro_base(QWidget *owner, const Impostazioni &impostazioni);
    ~Lavoro_base() override;

    // Screen and progress back to idle (show, F4, end of every job).
    virtual void Azzera_variabili();
    // The job of the button with this Tag (TB_CONF and F10: 0).
    virtual void Lavoro(int tag) = 0;
    // Runs the job of a button as its click does.
    void Esegui(int tag);

    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr;
    std::vector<ui::ToolButton *> pulsanti; // the paired buttons, in order
    ui::StatusBar *SB_INFO = nullptr;
    QProgressBar *ProgressBar = nullptr;

    // The progress of the form's loops.
    Avanzamento *Barra();
    // The clock of the bar's repaints (milliseconds); tests replace it.
    void Imposta_orologio(std::function<qint64()> orologio);
    // Repaints of the progress bar since the last reset.
    int Ridisegni_barra() const;

    // The texts of the end of a restore or reset job; empty when none is
    // shown (abandoned).
    enum class Fine { Ripristino, Azzeramento };
    static QString Messaggio_fine(Fine fine, int righe, bool scritto, bool abbandonato);

protected:
    // Yes/No, No preset; true on Yes.
    bool Conferma(const QString &domanda, const QString &titolo);
    // True for an administrator, else when the administrator password is
    // given for the job named in messaggio.
    bool Password(const QString &messaggio);
    // The column below the tool bar where a member puts its fields.
    QVBoxLayout *Corpo() const { return m_corpo; }
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool formShow() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QVBoxLayout *m_corpo = nullptr;
    bool m_in_corso = false;
};

} // namespace vorn
