#pragma once
// " Documenti - Incassi": the plain collection form. F10 lists into _FATINC
// the documents with something to collect ("da incassare") or to take back
// ("da stornare") over the current and up to seven earlier years; in the
// grid the amount is typed or the balance taken with a double click;
// " Conferma" posts (Registra_incassi) and " Lista" prints the list.
// Opens only while GENQEL is not 1. TFM_SEFATINRE is the same form with the
// hand-over to the accounting program (GENQEL 1): registration date, causal,
// movement description, payment kind and kind of entry on the selection
// page, the payment kind and description per row, FATMIN written under an
// operation number; an operation number typed in "N. operazione" selects
// that operation for the reversal.

#include "lib/incassi/incassi.h"
#include "platform/ui/widgets_fwd.h"
#include "selezioni/form_selezione.h"

#include <memory>

class QComboBox;

namespace vorn {

class Lista_selezione;

namespace report {
class Report;
}

class TFM_SEFATINC : public Form_selezione
{
public:
    explicit TFM_SEFATINC(QWidget *owner, bool passaggio = false);
    ~TFM_SEFATINC() override;

    void Azzera_variabili() override;
    // F10: the selection.
    void Esegui() override;
    // " Conferma": the posting; true when written.
    bool TB_CONFERMAClick();
    // " Lista": the print (dopo_registrazione: only the rows with an
    // amount, no question). False when nothing printed.
    bool TB_PRINTClick(bool dopo_registrazione = false);
    // The designer on the list's template; the form is cleared afterwards.
    void JvImageSquare1Click();
    report::Report &Stampa();
    // Hand-over: the list of the collection operations for "N. operazione".
    void BTR_NUMOPEClick();

    // The amount of a row as a double click sets it.
    void Doppio_clic(uint32_t record);
    Tabella &Lavoro();
    // Hand-over: the detail work table _FATRCO (the FATMIN rows of the
    // selected documents), and the grid under the list with the current
    // document's (null on the plain form), filled on a row change.
    Tabella &Righe_passate();
    Lista_selezione *Dettaglio_righe();
    void Dettaglio(uint32_t record);
    const Opzioni_incassi &Opzioni() const { return m_opzioni; }
    double Totale_importo() const { return m_totali.importo; }

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMINI = nullptr, *AE_NUMFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    QComboBox *CB_SELEZIONE = nullptr;
    ui::ToolButton *TB_CONFERMA = nullptr, *TB_PRINT = nullptr, *JvImageSquare1 = nullptr;
    ui::LookupButton *BTR_NUMOPE = nullptr, *BTR_CAUSALE = nullptr, *BTR_TIPOINC = nullptr;
    ui::WorkGrid *DBG_FAT = nullptr;
    QWidget *dxTS_LISTA = nullptr;
    // Hand-over: the reversal's page (its own processing date and operation).
    QWidget *dxTS_STORNO = nullptr;
    ui::DateEdit *ME_DATAELAB_STORNO = nullptr;
    // Hand-over only.
    ui::DateEdit *ME_DATAREG = nullptr;
    ui::AlignEdit *AE_CAUSALE = nullptr, *AE_TOTINC = nullptr, *AE_NUMOPE = nullptr;
    ui::CodeEdit *ED_DESCINC = nullptr, *ED_TIPOINC = nullptr;
    ui::DescLabel *LB_D_TIPOINC = nullptr;
    QComboBox *CB_TIPOREG = nullptr;
    bool Passaggio() const { return m_passaggio; }

protected:
    bool formShow() override;
    void exitEdit(QWidget *w) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    bool Valida_cella(uint32_t record, const QString &campo, QString &testo);
    void Imposta_importo(uint32_t record, double importo, bool da_doppio_clic);
    Criteri_incassi Criteri() const;
    // Hand-over: the reversal's page is the one in front.
    bool Storno() const;
    // Hand-over: the field checks of the selection; false after the message.
    bool Controlla_passaggio();
    // The list's bands (and, with hand-over, what a reversal hides).
    void Bande_griglia(bool incasso);
    // Hand-over: the heading of the ordering column coloured.
    void Colora_ordine(int ordine);
    // solo_lista: the list at once (the lookup buttons).
    bool Valida_causale(bool messaggi, bool solo_lista = false);
    bool Valida_tipo_incasso(const QString &codice, bool lista, bool solo_lista = false);
    bool Valida_operazione(bool da_lista);
    void Dati_tipo_riga(uint32_t record, bool con_importo);

    struct Impl;
    std::unique_ptr<Impl> d;
    Opzioni_incassi m_opzioni;
    Totali_incassi m_totali;
    Tipo_incassi m_tipo = Tipo_incassi::Da_incassare;
    bool m_passaggio = false;
    // Hand-over: what the fields validated.
    struct Tipo_valido
    {
        QString codice{}, descrizione{};
        int mmcc = 0, ssss = 0;
        bool perdita = false;
    };
    int m_causale = 0;
    Tipo_valido m_tipo_incasso;
    Operazione_incasso m_operazione;
    Passaggio_contabile m_passaggio_dati;
};

class TFM_SEFATINRE : public TFM_SEFATINC
{
public:
    explicit TFM_SEFATINRE(QWidget *owner) : TFM_SEFATINC(owner, true) {}
};

extern TFM_SEFATINC *FM_SEFATINC;
extern TFM_SEFATINRE *FM_SEFATINRE;

} // namespace vorn
