#pragma once
// TFM_LISTACAMPAGNE (" Campagne"): the list of the sales campaigns over the
// caller's CAMPAGNE table, with each campaign's customer from CLIENTI (the
// caller's, or the list's own). Typed seeks, the text search and the
// filters only when the opener allows search; a record reached by a seek
// that fails the opener's xBase condition is left.

#include "lists/lista_base.h"

#include <memory>

namespace vorn {

struct Parametri_lista_documenti;

class TFM_LISTACAMPAGNE : public Lista_base
{
public:
    explicit TFM_LISTACAMPAGNE(QWidget *owner = nullptr);
    ~TFM_LISTACAMPAGNE() override;

    Tabella *Clienti = nullptr; // the caller's, or null (the list opens its own)
    bool Ricerca_abilitata = true;

    // The customer shown for a campaign's code, "" when none.
    QString Nome_cliente(int mmcc, int ssss) const;

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    void Mostra_form() override;
    void Chiudi_form() override;
    QVariant Valore_cella(const QString &campo) const override;
    QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const override;
    void Prepara_ricerca(const ui::GridColumn &colonna, Ricerca &ricerca) const override;
    bool Tasto_form(ui::DataGrid *griglia, QKeyEvent *e) override;
    void Dopo_scelta_colonne() override;
    bool Ricerca_consentita() const override { return Ricerca_abilitata; }

private:
    struct Stato;
    std::unique_ptr<Stato> s;
    bool Colonna_cliente_visibile() const;
    bool Prepara_clienti();
};

extern TFM_LISTACAMPAGNE *FM_LISTACAMPAGNE;

// The hook of the campaigns list (lib/liste/liste_documenti.h).
int Mostra_lista_campagne(Parametri_lista_documenti &parametri);

} // namespace vorn
