#pragma once
// What the two order-confirmation forms share: their frame (the selection
// with the date and number range of the orders first), their tables, and
// the pipelines of one order's print (its header record, its lines with
// each line putting its article, vehicle and, for suppliers, product group
// current, the party, the payment terms, the company), attached to the
// report while they live.

#include "selezioni/form_selezione.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Selezione_documenti;
class Table;
struct Campo_tracciato;

namespace report {
class Pipeline;
class Report;
} // namespace report

struct Fonti_conferma
{
    QString pipeline_testata; // "PP_ORDCLI", "PP_ORDFOR"
    Table *testata = nullptr; // standing on the order's record
    QString pipeline_conto;   // "PP_CLIENTI", "PP_FORNITOR"
    Tabella *conti = nullptr;
    uint32_t record_conto = 0;
    Tabella *condpag = nullptr;
    int pagamento = 0;
    Tabella *articoli = nullptr, *mezzi = nullptr, *gruppi = nullptr, *ditta = nullptr;
    Tabella *righe = nullptr; // the order's line table (PP_STAMPA)
    // The lines whose code puts no archive record current.
    std::function<bool(const QString &articolo)> senza_archivio;
};

class Form_conferma : public Form_selezione
{
public:
    Form_conferma(QWidget *owner, const Impostazioni &impostazioni);
    ~Form_conferma() override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;

protected:
    // The range of the order headers testate: numbers by its first order,
    // dates by its third.
    void Azzera_intervalli(Tabella &testate);
    Selezione_documenti &Selezione() { return *m_sel; }

private:
    std::unique_ptr<Selezione_documenti> m_sel;
};

// The tables of a confirmation form (through the catalogue) and its lines
// work table nome, made anew in Area_comune_2 and held exclusive.
bool Apri_tabelle_conferma(const std::vector<Tabella *> &tabelle, Tabella &catalogo, Tabella &righe,
                           const QString &nome, const Campo_tracciato *campi, size_t quanti);
// The text (campo of TAB_IVA) of the goods-discount VAT code TAB_MAG
// SCO_MERCE; "" without one.
QString Testo_iva_sconto_merce(Tabella &tab_mag, Tabella &tab_iva, const char *campo);
// The labels of every confirmation: the goods-discount text (cleared when
// sconto is 0), the pictures' folder, the user, the job.
void Etichette_conferma(report::Report &rep, double sconto_merce, const QString &importo, const QString &iva_merce,
                        const QString &commessa);

class Pipeline_conferma
{
public:
    Pipeline_conferma(report::Report &rep, const Fonti_conferma &f);
    ~Pipeline_conferma();
    Pipeline_conferma(const Pipeline_conferma &) = delete;
    Pipeline_conferma &operator=(const Pipeline_conferma &) = delete;

    // The line pipeline (its Tag carries the list type).
    report::Pipeline *righe = nullptr;

private:
    report::Report &m_rep;
    std::vector<std::unique_ptr<report::Pipeline>> m_tutte;
};

} // namespace vorn
