#pragma once
// TFM_LISTAALTERNATIVI (" Articoli Alternativi"): the alternative codes of
// one article (ARTALT, scoped by the opener), each with the data of the
// alternative article looked up in the caller's article table. No seek, no
// search, no filter; layout file, column chooser, font, colour and saving
// as every list.

#include "lists/lista_base.h"

#include <memory>

namespace vorn {

struct Parametri_lista_alternativi;

class TFM_LISTAALTERNATIVI : public Lista_base
{
public:
    explicit TFM_LISTAALTERNATIVI(QWidget *owner = nullptr);
    ~TFM_LISTAALTERNATIVI() override;

    void Imposta_parametri(const Parametri_lista_alternativi &p);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    void Mostra_form() override;
    void Chiudi_form() override;
    QVariant Valore_cella(const QString &campo) const override;
    void Dopo_scelta_colonne() override;
    bool Tasto_form(ui::DataGrid *griglia, QKeyEvent *e) override;

private:
    struct Stato;
    std::unique_ptr<Stato> s;
    void Prepara_tabelle();
};

extern TFM_LISTAALTERNATIVI *FM_LISTAALTERNATIVI;

// The hook behind Apri_lista_alternativi.
int Mostra_lista_alternativi(Parametri_lista_alternativi &p);

} // namespace vorn
