#pragma once
// " Articoli - Check Preparazione Documenti": the article lines of one
// document (lib/ripristini/check_preparazione.h) and what has been picked
// of them: every code scanned or typed, with its quantity, is handed out
// to the lines of that code in document order; an unknown code, a code not
// in the document and a quantity in excess are refused with the error
// signal and a message. The list shows what is still to prepare, narrowed
// to the open lines, sorted by code, printed; the check is saved to a file
// of DATICHECK in the program folder and taken up again from it. Nothing
// of the document is written.
//
// States: no document (only " Seleziona documento"), document loaded (the
// code panel enabled). Saving, " Nuovo Documento" and closing end a check.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <memory>

class QLabel;
class QMenu;
class QToolBar;
class QWidget;

namespace vorn {

class Lista_selezione;

namespace report {
class Report;
} // namespace report

class TFM_SEARTCHECK : public ui::FunctionForm
{
public:
    explicit TFM_SEARTCHECK(QWidget *owner = nullptr);
    ~TFM_SEARTCHECK() override;

    void Azzera_variabili();
    void TB_IMPDOCClick();
    // A document of the kind (the menu item's Tag) chosen in its list.
    void MENUClick(int tipo);
    void TB_NUOVOClick();
    void TB_SALVAClick();
    void TB_RECUPERAClick();
    void TB_LISTAClick();
    void TB_ORDINAClick();
    void TB_NATURALEClick();
    void TB_FILTRAClick();
    void TB_AZZERAClick();
    void BTR_ARTPREClick();
    // The code in ED_CODICE read as after Enter.
    void Leggi_codice();

    ui::ToolButton *TB_EXIT = nullptr, *TB_IMPDOC = nullptr, *TB_NUOVO = nullptr, *TB_SALVA = nullptr,
                   *TB_RECUPERA = nullptr;
    ui::ToolButton *TB_LISTA = nullptr, *TB_ORDINA = nullptr, *TB_NATURALE = nullptr, *TB_FILTRA = nullptr,
                   *TB_AZZERA = nullptr;
    QWidget *PN_CODICE = nullptr;
    QLabel *PN_INTECOD = nullptr;
    ui::CodeEdit *ED_CODICE = nullptr;
    ui::LookupButton *BTR_ARTPRE = nullptr;
    ui::AlignEdit *AE_QTA = nullptr;
    QMenu *MENUDOC = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
    Lista_selezione *DBG_CHK() const { return m_griglia.get(); }
    report::Report &Report() { return *m_report; }

    // The document's band caption; the check file of the loaded document.
    QString Titolo() const { return m_titolo; }
    QString File_check() const { return m_file_check; }
    // Error signals given since the form was shown (four tones each).
    int Segnali_errore() const { return m_segnali; }
    bool Solo_differenze() const { return m_filtro; }

    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    struct Tabelle;
    void Mostra_pulsante(ui::ToolButton *b, bool visibile);
    void Carica_lista();
    void Segnale_errore();
    void Imposta_filtro(bool attivo);
    void Fine_filtro_codice();
    bool Azzera_quantita(bool chiedi);
    bool Recupera(bool chiedi);
    // The saved or scanned quantity of a code handed out; what is left, or
    // -1 when the code is not in the document.
    double Assegna(const QString &codice, double quantita);
    bool Apri_documento(int tipo);
    void Chiudi_documento();

    std::unique_ptr<Tabelle> m_t;
    std::unique_ptr<Lista_selezione> m_griglia;
    std::unique_ptr<report::Report> m_report;
    QToolBar *m_barra = nullptr, *m_barra_lista = nullptr;
    QString m_titolo, m_file_check, m_gruusati, m_cartella;
    bool m_conferma = true, m_filtro = false;
    int m_segnali = 0;
};

extern TFM_SEARTCHECK *FM_SEARTCHECK;

} // namespace vorn
