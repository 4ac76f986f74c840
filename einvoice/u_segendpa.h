#pragma once
// TFM_SEGENDPA " Fatture Elettroniche - Verifica e Invio": the issued
// e-invoices of a date range are gathered into _FATELE, each XML file is
// read back (no network, no DTD, no entities), validated against the
// FatturaPA schema and compared with the archive; the user regenerates
// files, corrects customers, ticks rows and sends them as files, ZIP
// packages or mails. Only sent invoices are marked INVIATA/DATAINV/SIGLAZIP.

#include "platform/ui/form.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace vorn {

class Tabella;

// The company's e-invoice data the files are compared with.
struct Ditta_xml
{
    QString partita, denominazione, nome, cognome, regime, indirizzo, cap, comune, provincia;
    QString ufficio_rea, numero_rea, capitale, socio, liquidazione, categoria, indice_pa, email_pec;
    bool persona = false;
};

class TFM_SEGENDPA : public ui::FunctionForm
{
public:
    explicit TFM_SEGENDPA(QWidget *owner = nullptr);
    ~TFM_SEGENDPA() override;

    ui::ToolButton *TB_EXIT = nullptr, *TB_PULIZIA = nullptr, *TB_CONF = nullptr, *TB_INVIO = nullptr;
    ui::PageControl *DX_DOCUMENTO = nullptr;
    QWidget *dxTS_DATI = nullptr, *dxTS_LISTA = nullptr;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ComboBox *CB_TIPO = nullptr;
    QLineEdit *ED_AREAINT = nullptr, *ED_EMAIL = nullptr;
    ui::LookupButton *BT_AREAINT = nullptr; // browses for the exchange folder
    ui::WorkGrid *DBG_LIS = nullptr;
    ui::DataGrid *DBG_DET = nullptr;
    ui::RowsetModel *DBG_DETRighe = nullptr; // its rows (owned by the grid)
    QLabel *PN_ERRORE = nullptr;
    ui::ToolButton *TB_SELE = nullptr, *TB_DET = nullptr, *TB_VISXML = nullptr, *TB_GENXML = nullptr,
                   *TB_MODCLI = nullptr;
    ui::ToolButton *JvImageSquare2 = nullptr; // the summary template in the designer
    QProgressBar *ProgressBar = nullptr;
    ui::StatusBar *SB_INFO = nullptr;

    // Hand-over to the main menu: the invoice form modally on a record; the
    // customer form on a record (the saved record, 0 when not saved); the
    // user's right to change invoices.
    std::function<void(uint32_t record)> Apri_fattura;
    std::function<int(int record)> Apri_cliente;
    std::function<bool()> Fatture_abilitate;

    void Pulizia_video();
    void TB_ELABORAClick();
    bool ElaboraDATI();
    void TB_INVIOClick();
    void SelezionaDET(bool interattivo, bool seleziona);
    void TB_SELEClick();
    void TB_DETClick();
    void TB_VISXMLClick();
    void TB_GENXMLClick();
    void TB_MODCLIClick();
    void JvImageSquare2Click();
    // After-scroll of the list: state panel, buttons, details.
    void Riga_corrente();

    Tabella &Lista();
    QString Codice_trasmittente;
    QString Cartella_interscambio, Email_invio;
    int Tipo_invio = 0;
    bool Lista_in_preparazione = true;
    // The send's date (today unless a test sets it).
    QDate Oggi;
    // Gaps in the numbering found by the last selection.
    QStringList Progressione;
    // A file over this size is left out of a package (50,000,000).
    int64_t Limite_pacchetto = 50000000;

    struct Stato;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    bool Campo_selezione(QWidget *w) const;
    bool Verifica_riga(Ditta_xml &d);
    void Mostra_lista();
    std::shared_ptr<Stato> m; // shared with the closing handler, which may run after the members
};

extern TFM_SEGENDPA *FM_SEGENDPA;

// XML_INVIO.INI of the program's CONTROLLI folder, one section per company.
struct Impostazioni_invio_xml
{
    QString cartella, email;
    int tipo = 0;
};
Impostazioni_invio_xml Leggi_impostazioni_invio_xml(const QString &sezione);
void Scrivi_impostazioni_invio_xml(const QString &sezione, const Impostazioni_invio_xml &i);

// The schema the issued files are validated against (CONTROLLI).
QString Schema_fatturapa();

} // namespace vorn
