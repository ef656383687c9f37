object GalleryForm: TGalleryForm
  Left = 120
  Top = 90
  ClientWidth = 520
  ClientHeight = 150
  Caption = 'Tavendor controls'
  object VersionHeading: TLabel
    Left = 12
    Top = 12
    Caption = 'Version label'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object VersionLabel1: TVersionLabel
    Left = 24
    Top = 34
  end
  object VersionLabel2: TVersionLabel
    Left = 24
    Top = 54
    Font.Color = clNavy
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object LinkHeading: TLabel
    Left = 12
    Top = 84
    Caption = 'Link label'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object URLStatic1: TURLStatic
    Left = 24
    Top = 106
    Caption = 'www.orsolvek.example'
    URL = 'www.orsolvek.example'
  end
  object URLStatic2: TURLStatic
    Left = 24
    Top = 126
    Caption = 'Schrijf ons'
    URL = 'mailto:info@orsolvek.example'
  end
end
