#pragma once
// The list prints of customers and suppliers, on the selection-print frame
// (lib/interfaccia/stampa_selezione.h): range by code or by name, filters,
// four grouping levels, labels from a chosen first position; one read-only
// SQL query whose typed values are all bound as parameters; a report
// template chosen by list kind with the personal copy "PER_" + name first.
//
// Invariants:
//  1. Nothing typed reaches the query text: values are parameters, the
//     joins and group columns come from the fixed level table
//     (lib/statistiche/livelli_statistica.h).
//  2. Group levels are consecutive and different before any query runs.
//  3. Every print, successful or not past the checks, ends in a reset.

#include "lib/interfaccia/stampa_selezione.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace vorn {

class Filtri_conti;
class Intervallo_conti;
class Tabella;
class SqlRowSet;

// The grouping kinds a list offers; the index in the combo is the position
// in Descrizione_stampa_conti::raggruppamenti.
enum class Raggruppamento {
    Disattivato,
    Codice_iso,
    Regione,
    Regione_provincia,
    Provincia,
    Cap,
    Agente,
    Status,
    Zona,
    Gruppo,
    Categoria,
    Listino
};

enum class Tipo_lista { Completa, Ridotta, Note, Indirizzi, Etichette, Riepilogo_iva };

struct Descrizione_stampa_conti
{
    QString nome_form;  // "FM_CL_SSCLAN"
    QString titolo;     // " Lista Clienti"
    QString tabella;    // CLIENTI / FORNITOR
    QString plurale;    // "Clienti" / "Fornitori"
    QString singolare;  // "cliente" / "fornitore"
    QString campo_nome; // ED_DACLIENTE / ED_DAFORNITO without "ED_DA"
    QString selezione;  // CB_CLIENTI / CB_FORNITO
    std::vector<Tipo_lista> tipi;
    QStringList modelli; // template file per kind
    QStringList voci_selezione;
    std::vector<Raggruppamento> raggruppamenti;
    bool filtri_completi = true; // agent, zone, category, region, group
    bool riga_cliente = true;    // the live customer pipeline
    QString titolo_gruppi = QStringLiteral(" Raggruppamenti      ");
};

class TFM_STAMPA_CONTI : public Stampa_selezione
{
public:
    TFM_STAMPA_CONTI(QWidget *owner, Descrizione_stampa_conti d);
    ~TFM_STAMPA_CONTI() override;

    // F10: the checks, the query and the print; then the reset.
    bool TB_CONFClick();
    void Azzera();
    bool Conferma() override { return TB_CONFClick(); }
    void Pulizia() override { Azzera(); }
    QComboBox *CB_TIPOLISTA = nullptr, *CB_TIPOORD = nullptr, *CB_SELEZIONE = nullptr, *CB_ETICHETTE = nullptr;
    QComboBox *CB_RAG[4] = {};

    // Lookup buttons: the accounts list of an end of the range (true: the
    // from end), a filter's list (by the filter's input name), the label
    // models; the report designer on the current list kind.
    void Lista_conti(bool da);
    void Lista_filtro(const QString &campo);
    void BTR_MODULOClick();
    bool Apri_designer();

protected:
    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    Tipo_lista Tipo() const;
    bool Apri_note(Tabella &note);
    bool Lista_note(SqlRowSet &righe, Tabella &conti, Tabella &note);
    void Cambia_tipo();
    void Cambia_ordine();
    QLineEdit *Campo(const char *nome) const;
    QString Testo(const char *nome) const;
    bool Carica_modello(QString &errore, bool &manca);
    bool Costruisci_query(QString &sql, Parametri_sql &parametri, QString &errore) const;
    QString Espressione_gruppo(Raggruppamento r) const;
    void Intestazioni();

    void Messaggio_modello(bool manca, const QString &errore);

    Descrizione_stampa_conti m_d;
    std::unique_ptr<Intervallo_conti> m_intervallo;
    std::unique_ptr<Filtri_conti> m_filtri;
    QString m_testo_entrata; // of the input being edited
    std::vector<QLineEdit *> m_campi;
};

} // namespace vorn
