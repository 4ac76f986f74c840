/*
 * Supplies the supplier variant of the list prints: a description with table, titles, templates
 * and choices goes to TFM_STAMPA_CONTI, and the class adds no behaviour of its own.
 */
#include "lists/u_fo_ssfoan.h"

namespace vorn {

TFM_FO_SSFOAN *FM_FO_SSFOAN = nullptr;

namespace {

Descrizione_stampa_conti Descrizione_fornitori()
{
    using R = Raggruppamento;
    using T = Tipo_lista;
    Descrizione_stampa_conti d;
    d.nome_form = QStringLiteral("FM_FO_SSFOAN");
    d.titolo = QStringLiteral(" Lista Fornitori");
    d.tabella = QStringLiteral("FORNITOR");
    d.plurale = QStringLiteral("Fornitori");
    d.singolare = QStringLiteral("fornitore");
    d.campo_nome = QStringLiteral("FORNITO");
    d.selezione = QStringLiteral("CB_FORNITO");
    d.tipi = {T::Completa, T::Ridotta, T::Indirizzi, T::Etichette, T::Riepilogo_iva};
    // Template names stand in the order of d.tipi, five of each: Ridotta is second there and so is
    // its template here. Add or move entries in both lists together.
    d.modelli = {
        QStringLiteral("Fornitori - Anagrafica completa.rtm"), QStringLiteral("Fornitori - Anagrafica ridotta.rtm"),
        QStringLiteral("Fornitori - Anagrafica indirizzi.rtm"), QStringLiteral("Fornitori - Etichette busta.rtm"),
        QStringLiteral("Fornitori - Riepilogo dati IVA.rtm")};
    d.voci_selezione = {QStringLiteral("Tutti"), QStringLiteral("con partita iva"),
                        QStringLiteral("senza partita Iva")};
    d.raggruppamenti = {R::Disattivato, R::Codice_iso, R::Regione_provincia, R::Provincia, R::Cap, R::Status};
    d.filtri_completi = false;
    d.riga_cliente = false;
    d.titolo_gruppi = QStringLiteral(" Raggruppamenti     ");
    return d;
}

} // namespace

// The description is built anew for each form and is complete before the base constructor starts.
TFM_FO_SSFOAN::TFM_FO_SSFOAN(QWidget *owner) : TFM_STAMPA_CONTI(owner, Descrizione_fornitori()) {}

} // namespace vorn
