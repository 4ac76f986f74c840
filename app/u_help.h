#pragma once
// Help notes: one free-text note per window (table HELP in the data area),
// opened by F1 on the window that was active.

#include "platform/ui/form.h"

#include <QPointer>

#include <cstdint>
#include <memory>

class QPlainTextEdit;

namespace vorn {

class Tabella;

class TFM_HELP : public ui::FunctionForm
{
public:
    explicit TFM_HELP(QWidget *owner = nullptr);
    ~TFM_HELP() override;

    QString Chiave;       // form object name of the window
    QString Intestazione; // its caption
    QPointer<QWidget> Ritorno;

    void Carica_nota();
    void JCB_SALVAClick();
    void JCB_SALVAESCEClick();
    bool Sola_lettura() const { return m_sola_lettura; }

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Salva();

    std::unique_ptr<Tabella> HELP;
    QPlainTextEdit *m_memo = nullptr;
    QString m_nome, m_caricato;
    uint32_t m_record = 0;
    bool m_caricata = false, m_sola_lettura = false, m_chiudi = true;
};

extern TFM_HELP *FM_HELP;

// F1: opens (or reloads) the note of the active window.
void Apri_note_aiuto(QWidget *attiva);

} // namespace vorn
