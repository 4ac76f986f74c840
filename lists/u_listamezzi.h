#pragma once
// TFM_LISTAMEZZI (" Mezzi"): the vehicle models list over the caller's MEZZI
// table. Beyond the skeleton: the usual supplier's name in "Fornitore"
// (FORNITOR, opened only while that column is shown), the deactivated
// models painted light red in both grids, and the refusal of blocked and
// deactivated models unless the caller switched the checks off.

#include "lists/lista_base.h"

#include <memory>

namespace vorn {

struct Parametri_lista_mezzi;

class TFM_LISTAMEZZI : public Lista_base
{
public:
    explicit TFM_LISTAMEZZI(QWidget *owner = nullptr);
    ~TFM_LISTAMEZZI() override;

    bool Senza_controlli = false;
    Tabella *Tabella_fornitori = nullptr; // the caller's, or the form's own FORNITOR
    static const QString Testo_stato_mezzi;

    // The background a row of the grid is painted with (invalid: normal).
    QColor Colore_riga(ui::DataGrid *griglia, int riga) const;

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    void Mostra_form() override;
    void Chiudi_form() override;
    QVariant Valore_cella(const QString &campo) const override;
    QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const override;
    bool Accetta_record() override;
    void Dopo_scelta_colonne() override;
    // The chooser leaves the menus enabled.

private:
    struct Stato;
    std::unique_ptr<Stato> s;
    bool Fornitore_visibile() const;
    bool Apri_fornitori();
    QString Nome_fornitore(int mmcc, int ssss) const;
    bool Disattivato(ui::DataGrid *griglia, const QModelIndex &indice) const;
};

extern TFM_LISTAMEZZI *FM_LISTAMEZZI;

// The hook behind Apri_lista_mezzi.
int Mostra_lista_mezzi(Tabella &mezzi, Parametri_lista_mezzi &parametri);

} // namespace vorn
