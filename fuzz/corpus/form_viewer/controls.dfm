object GalleryForm: TGalleryForm
  Left = 100
  Top = 100
  ClientWidth = 300
  ClientHeight = 120
  Caption = 'Test gallery'
  OnCreate = FormCreate
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'Hello'
  end
  object Edit1: TEdit
    Left = 8
    Top = 30
    Width = 120
    Text = '12,5'
    OnChange = EditChange
  end
  object VersionLabel1: TVersionLabel
    Left = 8
    Top = 60
  end
  object URLStatic1: TURLStatic
    Left = 8
    Top = 80
    Caption = 'www.example.com'
    URL = 'www.example.com'
    OnClick = EditChange
  end
end
